#include "graphics/Sprite.h"

#include <GL/gl.h>

#include <cmath>

#include "graphics/TextureRegistry.h"

Sprite::Sprite(const char* path) {
    load(path);
}

Sprite::~Sprite() {
    deleteList();
    if (spriteTexture) {
        releaseTexture(spriteTexture);
    }
}

void Sprite::draw() {
    if (list != 0) {
        spriteTexture->sampleNearest(0);
        glCallList(list);
    }
}

void Sprite::drawTexelPerPixel() {
    if (list != 0) {
        spriteTexture->sampleNearest(1);
        glCallList(list);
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
    if (spriteTexture) {
        releaseTexture(spriteTexture);
    }
    spriteTexture = texture;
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
    bool alpha = format == ImageFormat::Rgba;

    deleteList();
    list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    if (alpha) {
        glEnable(GL_ALPHA_TEST);
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, id);
    // The picture's top row (t = 0) along the top edge, its left column
    // (s = 0) along the left edge.
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(hw, hh, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-hw, hh, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(hw, -hh, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-hw, -hh, 0.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    if (alpha) {
        glDisable(GL_ALPHA_TEST);
    }
    glEndList();
    return 1;
}

void Sprite::deleteList() {
    if (list != 0) {
        glDeleteLists(list, 1);
        list = 0;
    }
}
