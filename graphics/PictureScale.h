#pragma once

class FileTexture;

// --- picture sets ---
// Every picture of the game is painted at several whole-number scales: the
// set for scale 1 is data/images/NAME.png, measured in view units; the set
// for scale N (2 to 4) is data/images/Nx/NAME.png, the same picture painted
// at N times the width and height for a view shown N times as large. Sprites
// and tile grids are made from the scale-1 path and draw at its size in view
// units whichever set they show.
//
// Textures keep linear filtering in every set. The set chosen is the view's
// scale rounded up, so a set is shown at no less than half its size (2.4x
// shows the 3x set at 0.8): bilinear sampling then still lets every texel
// reach the screen, where nearest sampling would drop whole rows and columns
// and break thin strokes unevenly. At a whole-number scale each texel lands
// on one pixel and linear sampling gives the texel itself.

// The largest picture set painted.
constexpr int LargestPictureScale = 4;

// Makes scale (clamped to 1..LargestPictureScale) the process-wide set and,
// when that changes it, switches every live follower (every sprite and tile
// grid) to it: the new set's textures are loaded, display lists recorded
// again, and the old set's textures freed once nothing holds them. Needs the
// GL context current when it changes anything; costs a comparison otherwise.
void setPictureScale(int scale);
// The process-wide set, 1 until set.
int currentPictureScale();

// The path of picture's set for scale: "DIR/NAME.png" gives "DIR/Nx/NAME.png"
// (written into out, size bytes with the terminator). Scale 1 gives picture
// itself. 0 and nothing written when it does not fit or picture is null.
int scaledPicturePath(const char* picture, int scale, char* out, int size);

// The texture of picture (a scale-1 path) from the set for scale, or of the
// scale-1 picture when that set has no readable file for it or the file does
// not decode. *setScale (when not null) receives the set taken: scale or 1.
// One use and one reference for the caller, as acquireTexture; the texture
// remembers picture (Texture::picturePath). Needs a current GL context.
FileTexture* acquirePicture(const char* picture, int scale, int* setScale);

// Something that shows pictures of the current set and switches when it
// changes. Followers link themselves into a process-wide list while they
// live; setPictureScale walks it.
class PictureScaleFollower {
public:
    // Switches to the set for scale.
    virtual void followPictureScale(int scale) = 0;

protected:
    PictureScaleFollower();
    virtual ~PictureScaleFollower();
    PictureScaleFollower(const PictureScaleFollower&) = delete;
    PictureScaleFollower& operator=(const PictureScaleFollower&) = delete;

private:
    friend void setPictureScale(int scale);

    PictureScaleFollower* previous = nullptr;
    PictureScaleFollower* next = nullptr;
};
