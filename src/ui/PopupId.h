#pragma once

// The id of a popup opened from a control of a window: frame id x 65536 + control id, so that control
// ids below 65536 sit in the low 16 bits.
inline unsigned MakePopupId(int frameId, int controlId) {
    return static_cast<unsigned>(frameId) * 65536u + static_cast<unsigned>(controlId);
}
