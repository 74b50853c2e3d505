#include "app/Application.h"

// Hands the command line to runQuenmar2000 and returns its exit code.
int main(int argc, char* argv[])
{
    return runQuenmar2000(argc, argv);
}
