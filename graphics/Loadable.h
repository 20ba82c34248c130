#pragma once

// Something that fills itself from a file. A second interface beside an
// object's main one.
class Loadable {
public:
    virtual ~Loadable() = default;
    // 1 when path was loaded, 0 when it could not be (the object is then empty).
    virtual int load(const char* path) = 0;
};
