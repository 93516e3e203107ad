// Writes the sample resource folder that scripts/run hands to the host.
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    std::filesystem::path root(argv[1]);
    std::filesystem::create_directories(root);
    std::printf("sample: %s\n", root.string().c_str());
    return 0;
}
