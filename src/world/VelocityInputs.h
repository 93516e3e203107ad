#pragma once

// Counts the changes to what a mover's velocity is drawn from: any attribute value, any buff list, a
// world object's class type, a control's content type, a mover's authorization. A walking mover keeps
// the speed it last asked while the count stands (and the item table its buffs are looked up in is
// the one it was asked under), so a frame of walking does not go through the attributes and buffs again.
// Main thread only, like the world it counts for.
class CVelocityInputs {
public:
    // Never 0: a kept speed with generation 0 is one never asked.
    static unsigned GetGeneration() { return s_nGeneration; }
    static void Touch() {
        if (++s_nGeneration == 0) s_nGeneration = 1;
    }

private:
    static inline unsigned s_nGeneration = 1;
};
