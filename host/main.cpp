#include <cstdio>

int main() {
    std::puts("game: host not built yet");
    return 0;
}
