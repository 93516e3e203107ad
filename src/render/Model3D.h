#pragma once

// The 3D model caches and their loader thread, as far as start-up and shutdown drive them: the
// caches are set up at launch and freed at shutdown, after the loader thread has stopped. Nothing
// loads models yet, so no thread is ever started; the state is kept so the order can be checked.
class CModel3D {
public:
    static void StaticConstructor();
    static void DeleteLoadThread();
    static void StaticDestructor();

    static bool IsConstructed() { return m_bConstructed; }

private:
    static bool m_bConstructed;
};
