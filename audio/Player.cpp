#include "audio/Player.h"

int Player::play(int) {
    return 0;
}

int Player::pause() {
    return 0;
}

int Player::stop() {
    return 0;
}

int Player::resume() {
    return 0;
}

int Player::setVolume(float) {
    return 0;
}

float Player::getVolume() {
    return 0.0f;
}

float Player::clampVolume(float volume) {
    // Written so that NaN, which fails every comparison, ends at 0.
    if (volume > 1.0f) {
        return 1.0f;
    }
    if (volume >= 0.0f) {
        return volume;
    }
    return 0.0f;
}
