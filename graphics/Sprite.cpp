#include "graphics/Sprite.h"

#include <GL/gl.h>

#include <cmath>

#include "graphics/TextureRegistry.h"

namespace {

// Whether every pixel of an RGBA texture's picture has full alpha.
bool fullyOpaque(Texture* texture) {
    const unsigned char* pixels = texture->pixels();
    int w = 0;
    int h = 0;
    if (!pixels || !texture->size(&w, &h)) {
        return false;
    }
    const long count = static_cast<long>(w) * h;
    for (long i = 0; i < count; ++i) {
        if (pixels[i * 4 + 3] != 255) {
            return false;
        }
    }
    return true;
}

}  // namespace

Sprite::Sprite(const char* path) {
    load(path);
}

Sprite::~Sprite() {
    deleteList();
}

void Sprite::draw() {
    if (list != 0) {
        spriteTexture->sampleNearest(0);
        glCallList(list);
    }
}

void Sprite::drawTexelPerPixel() {
    if (list == 0) {
        return;
    }
    spriteTexture->sampleNearest(1);
    // Tinted white, the modulated picture is the picture itself: taken as it
    // is, a software renderer skips a multiply a pixel and may blit it.
    GLfloat colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    GLint mode = GL_MODULATE;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    const bool asItIs = mode == GL_MODULATE && colour[0] == 1.0f && colour[1] == 1.0f &&
                        colour[2] == 1.0f && colour[3] == 1.0f;
    if (asItIs) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }
    glCallList(list);
    if (asItIs) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
}

int Sprite::texelPerPixel(float x, float y, int viewWidth, int viewHeight) const {
    int w = 0;
    int h = 0;
    if (list == 0 || !spriteTexture->imageSize(&w, &h)) {
        return 0;
    }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] != viewWidth * set || viewport[3] != viewHeight * set) {
        return 0;
    }
    // Edges in pixels from the view's lower-left corner.
    const float left = (x + 0.5f * static_cast<float>(viewWidth)) * static_cast<float>(set) -
                       0.5f * static_cast<float>(w);
    const float bottom = (y + 0.5f * static_cast<float>(viewHeight)) * static_cast<float>(set) -
                         0.5f * static_cast<float>(h);
    return left == std::floor(left) && bottom == std::floor(bottom);
}

int Sprite::beginQuads() {
    if (list == 0) {
        return 0;
    }
    spriteTexture->sampleNearest(0);
    if (hasAlpha) {
        glEnable(GL_ALPHA_TEST);
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, spriteTexture->textureId());
    glBegin(GL_TRIANGLES);
    return 1;
}

// The corners are turned and placed here rather than by the transform, so a
// copy costs a few vertices and no matrix work. The whole quad's two triangles
// are those of the display list's strip, and the turn is worked out as
// glRotatef does, so the copies land where a transformed draw puts them.
void Sprite::addQuad(float x, float y, float angle, float scale) {
    const float radians = static_cast<float>(static_cast<double>(angle) * M_PI / 180.0);
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    if (!outline.whole()) {
        // The outline as a fan of triangles from its first corner.
        float cornerXs[SpriteOutline::MaxCorners];
        float cornerYs[SpriteOutline::MaxCorners];
        for (int i = 0; i < outline.corners(); ++i) {
            const float ax = cornerX(i) * scale;
            const float ay = cornerY(i) * scale;
            cornerXs[i] = x + c * ax - s * ay;
            cornerYs[i] = y + s * ax + c * ay;
        }
        for (int i = 1; i + 1 < outline.corners(); ++i) {
            const int fan[3] = {0, i, i + 1};
            for (int corner : fan) {
                glTexCoord2f(outline.s(corner), outline.t(corner));
                glVertex2f(cornerXs[corner], cornerYs[corner]);
            }
        }
        return;
    }
    const float ax = halfWidth * scale;
    const float ay = halfHeight * scale;
    // Right-top, left-top, right-bottom, left-bottom.
    const float rtX = x + c * ax - s * ay;
    const float rtY = y + s * ax + c * ay;
    const float ltX = x - c * ax - s * ay;
    const float ltY = y - s * ax + c * ay;
    const float rbX = x + c * ax + s * ay;
    const float rbY = y + s * ax - c * ay;
    const float lbX = x - c * ax + s * ay;
    const float lbY = y - s * ax - c * ay;
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(rtX, rtY);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(ltX, ltY);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(rbX, rbY);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(rbX, rbY);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(ltX, ltY);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(lbX, lbY);
}

float Sprite::cornerX(int i) const {
    return -halfWidth + 2.0f * halfWidth * outline.s(i);
}

float Sprite::cornerY(int i) const {
    return halfHeight - 2.0f * halfHeight * outline.t(i);
}

void Sprite::endQuads() {
    glEnd();
    glDisable(GL_TEXTURE_2D);
    if (hasAlpha) {
        glDisable(GL_ALPHA_TEST);
    }
}

int Sprite::update(float) {
    return 1;
}

int Sprite::draw(float) {
    draw();
    return 1;
}

int Sprite::load(const char* path) {
    int textureSet = 1;
    FileTexture* texture = acquirePicture(path, currentPictureScale(), &textureSet);
    take(texture, textureSet);
    return build();
}

void Sprite::followPictureScale(int scale) {
    if (!spriteTexture) {
        return;
    }
    // The new texture is taken before the old goes: the old one holds the path.
    int textureSet = 1;
    FileTexture* texture = acquirePicture(spriteTexture->picturePath(), scale, &textureSet);
    take(texture, textureSet);
    build();
}

void Sprite::take(FileTexture* texture, int textureSet) {
    spriteTexture.reset(texture);
    set = textureSet;
    spriteTexture->setClampS();
    spriteTexture->setClampT();
}

int Sprite::build() {
    if (!spriteTexture) {
        return 0;
    }
    GLuint id = spriteTexture->textureId();
    ImageFormat format = spriteTexture->format();
    int w = 0;
    int h = 0;
    if (!spriteTexture->imageSize(&w, &h)) {
        // Nothing to show: a quad of no defined size would be a guess.
        deleteList();
        return 0;
    }
    // A picture of set N is N times the size of the scale-1 picture.
    float hw = static_cast<float>(w) * 0.5f / static_cast<float>(set);
    float hh = static_cast<float>(h) * 0.5f / static_cast<float>(set);
    // A picture whose alpha is full everywhere needs no alpha test: the test
    // would pass every texel and still cost a software renderer a step each.
    bool alpha = format == ImageFormat::Rgba && !fullyOpaque(spriteTexture.get());
    halfWidth = hw;
    halfHeight = hh;
    hasAlpha = alpha;
    int textureW = 0;
    int textureH = 0;
    outline = alpha && spriteTexture->size(&textureW, &textureH)
                  ? SpriteOutline::ofRgba(spriteTexture->pixels(), textureW, textureH)
                  : SpriteOutline();

    deleteList();
    list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    if (alpha) {
        glEnable(GL_ALPHA_TEST);
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, id);
    emitOutline();
    glDisable(GL_TEXTURE_2D);
    if (alpha) {
        glDisable(GL_ALPHA_TEST);
    }
    glEndList();
    return 1;
}

void Sprite::emitOutline() const {
    if (outline.whole()) {
        // The picture's top row (t = 0) along the top edge, its left column
        // (s = 0) along the left edge.
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(halfWidth, halfHeight, 0.0f);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(-halfWidth, halfHeight, 0.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(halfWidth, -halfHeight, 0.0f);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(-halfWidth, -halfHeight, 0.0f);
        glEnd();
        return;
    }
    if (outline.corners() < 3) {
        return;  // nothing of the picture can show
    }
    glBegin(GL_TRIANGLE_FAN);
    for (int i = 0; i < outline.corners(); ++i) {
        glTexCoord2f(outline.s(i), outline.t(i));
        glVertex3f(cornerX(i), cornerY(i), 0.0f);
    }
    glEnd();
}

void Sprite::deleteList() {
    if (list != 0) {
        glDeleteLists(list, 1);
        list = 0;
    }
}
