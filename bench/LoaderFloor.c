/* The floor of a process start on this machine: a C program that prints one
   line, linked to the C library alone. fsi-study --ranges - and --version
   are timed as whole processes against it. */
#include <stdio.h>

int main(void)
{
    puts("fsi loader floor");
    return 0;
}
