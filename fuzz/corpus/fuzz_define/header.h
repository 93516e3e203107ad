// Constants given as macros and enumerators.
#define MAX_LV 100 // c
#define NO_VALUE
// BLUE counts on from GREEN, so it is 6.
enum { RED, GREEN = 5, BLUE };
enum N {
    A_1 = -3,
    A_2 = 0x10,
};
#define MAX_LV 120
