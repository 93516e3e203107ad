/*
 * Sets two numeric macros, only while X is undefined.
 */
#ifndef X
#define APP_A 1
#define OLD_X 9
{ stray }
#endif
