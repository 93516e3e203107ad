#pragma once
#include <cstdint>

// The client's own generator: WELL512a over a static state of sixteen words. Nothing creates an
// instance, so every run starts from the fixed table and draws the same sequence. Main thread only.
class CRandom {
public:
    // Reseeds the table from lrand48 seeded with the current time (values modulo 32,767); the index
    // stays where it is.
    CRandom();
    virtual ~CRandom();

    // Copies sixteen words into the table.
    static void Wellinit(unsigned long* values);
    // One step of the generator: the new word.
    static uint32_t GetWellRandom();
    // 0..n-1; 0 without drawing when n < 1.
    static int Random(int n);
    // low..high-1; low without drawing when high - low < 1.
    static int RandomRange(int low, int high);

    static uint32_t m_randomTbl[16];
    static int m_nWellIndex;
};
