// One report of the interface input pass: a mouse button or key going down or up, or the mouse
// moving, with the mouse's delta and the click count that GUI code reads.
#pragma once

#include "platform/engine/Vector2.h"
#include "platform/engine/input/KeyCode.h"

namespace town::platform {

struct GUIEvent {
    enum class Type { MouseDown, MouseUp, MouseMove, MouseDrag, KeyDown, KeyUp };

    Type type = Type::MouseMove;
    // Mouse events: 0 left, 1 right, 2 middle; -1 for a move with no button held.
    int button = -1;
    // Interface coordinates: pixels from the top-left corner of the screen, y down.
    Vector2 mousePosition;
    // Mouse moves and drags: the change since the previous mouse report, y down; zero for the
    // others.
    Vector2 delta;
    // Mouse downs and their ups: 1 for a single click, 2 for a double click and so on.
    int clickCount = 0;
    // Key events only.
    KeyCode keyCode = KeyCode::Escape;

    bool isMouse() const { return type != Type::KeyDown && type != Type::KeyUp; }
    bool isKey() const { return !isMouse(); }
};

}  // namespace town::platform
