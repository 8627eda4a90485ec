/*
 * Gives each test its own empty folder under the system temp directory, named from the process id
 * and a per-process running count so folders within one run stay distinct, and deletes the folder
 * with all its contents on destruction.
 */
#pragma once
#include <filesystem>
#include <string>
#include <unistd.h>

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        FPath = std::filesystem::temp_directory_path() /
                ("tarvello-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(FPath);
    }
    ~TempDir() { std::filesystem::remove_all(FPath); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path(const std::string& name = "") const { return name.empty() ? FPath.string() : (FPath / name).string(); }

private:
    std::filesystem::path FPath;
};
