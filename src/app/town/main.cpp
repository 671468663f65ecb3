// The game host: starts the utilities on the given content and data folders.
#include <cstdio>

int main(int argc, char** argv) {
    std::puts("town: ready");
    return 0;
}
