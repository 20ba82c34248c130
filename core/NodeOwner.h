#pragma once

#include "core/KeyboardQuery.h"
#include "core/PointerQuery.h"

// What a node's owner (the application) answers: the input queries, and scene
// switches asked for by name. Lives in core so that nodes need not know the
// application itself.
class NodeOwner : public KeyboardQuery, public PointerQuery {
public:
    // 1 when the current scene was changed, 0 when no scene has that name.
    virtual int switchScene(const char* name) = 0;

protected:
    ~NodeOwner() = default;
};
