/*
 * Opens a generated archive over a temporary folder and extracts into its "out" subfolder,
 * collecting failures instead of stopping. The constructor writes the archive, creates the
 * archiver, points it at Out() and opens it for reading. Tests then set handlers and options, call
 * ExtractAll, and read results back through Files and Content.
 */
#pragma once
#include "tests/zip/ArchiveFixture.h"

#include <algorithm>

namespace ziptest {

// An archive opened over a temporary folder, extracting into its "out" folder.
class Extraction {
public:
    // Copies a braced entry list into a vector for the main constructor.
    Extraction(std::initializer_list<TestEntry> entries, const ArchiveLayout& layout = {},
               std::string_view fileName = "package.zip")
        : Extraction(std::vector<TestEntry>(entries), layout, fileName) {}
    explicit Extraction(const std::vector<TestEntry>& entries, const ArchiveLayout& layout = {},
                        std::string_view fileName = "package.zip") {
        WriteFile(Dir / fileName, BuildZip(entries, layout));
        Archiver = MakeArchiver(Dir / fileName);
        Archiver->SetBaseDir(base::Utf8ToWide(Out().string()));
        Archiver->Open(kReadMode);
        // Records name, native error and message, and answers fxaIgnore so the run goes on. Tests
        // may replace or clear this handler.
        Archiver->OnProcessFileFailure = [this](base::TObject*, const base::WideString& name,
                                                zip::TZAProcessOperation, int nativeError, int,
                                                const base::WideString& message, zip::TZAAction& action) {
            Failures.push_back({base::WideToUtf8(name), nativeError, base::WideToUtf8(message)});
            action = zip::TZAAction::fxaIgnore;
        };
    }

    // Out() is not created here; tests that need it beforehand create it.
    std::filesystem::path Out() const { return Dir / "out"; }
    std::string Content(std::string_view name) const { return ReadFile(Out() / name); }
    // Every file under the folder, relative to it.
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        // A run that wrote nothing may leave no out folder, which gives an empty list.
        if (std::filesystem::exists(Out()))
            for (const auto& entry : std::filesystem::recursive_directory_iterator(Out()))
                if (entry.is_regular_file())
                    files.push_back(entry.path().lexically_relative(Out()).string());
        std::sort(files.begin(), files.end());
        return files;
    }
    void ExtractAll() { Archiver->ExtractMatching(u"*.*"); }

    struct Failure {
        std::string Name;
        int NativeError;
        std::string Message;
    };
    // Dir is declared before Archiver, so the archiver is destroyed first.
    TempDir Dir;
    std::unique_ptr<zip::TZipArchiver> Archiver;
    std::vector<Failure> Failures;
};

} // namespace ziptest
