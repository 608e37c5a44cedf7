// section-library-host: a program linked with the shared library, found by
// the loader wherever LD_LIBRARY_PATH says: changes its working folder to
// its first argument, evaluates a script section drawing its second and
// prints the count of regions.
#include <cstdio>

#include <unistd.h>

extern "C" int spanworkScriptRegions(const char* script);

int main(int argc, char** argv)
{
    if (argc != 3 || chdir(argv[1]) != 0)
        return 2;
    std::printf("regions=%d\n", spanworkScriptRegions(argv[2]));
    return 0;
}
