# Installs the Debian packages a build needs, only those that are missing.
# Sourced by scripts/play and scripts/test: `install_packages pkg...`.

install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "These Debian packages are missing and I am not root: ${missing[*]}" >&2
            return 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq || return 1
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null || return 1
}

# What building and running the game needs.
GAME_PACKAGES=(
    cmake make g++ pkg-config
    libsdl2-dev libsdl2-mixer-dev libpng-dev libjpeg-dev libx11-dev
    libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
)

# What the tests, benchmarks and the asset generator need on top, and stress-ng
# to keep the cores busy while the tests run (README, "Developing").
TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-apps x11-utils imagemagick libx11-dev
    libfreetype-dev fonts-dejavu-core
    desktop-file-utils appstream man-db dpkg-dev file lintian
    stress-ng
)
