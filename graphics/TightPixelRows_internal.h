#pragma once

// Sets GL's pack and unpack row alignment to 1 for its lifetime and puts the
// old values back after: our pixel rows are packed tight, while GL assumes
// 4-byte aligned rows by default. Needs a current GL context.
class TightPixelRows {
public:
    TightPixelRows();
    ~TightPixelRows();
    TightPixelRows(const TightPixelRows&) = delete;
    TightPixelRows& operator=(const TightPixelRows&) = delete;

private:
    int oldUnpack = 4;
    int oldPack = 4;
};
