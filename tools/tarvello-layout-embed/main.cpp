// Build-time tool: reads a layout (checking its text), puts the bytes of every `file "..."` value
// in its place and writes a C++ source holding the finished layout as a string_view named SYMBOL
// (qualified names allowed, as in app::Form1Layout). A file is looked for in the layout's folder,
// then in each FOLDER given (files the build makes, such as the packed skin).
//     tarvello-layout-embed LAYOUT OUTPUT.cpp SYMBOL [FOLDER]...
#include "toolkit/LayoutText.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string FindFile(const std::string& name, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders)
        if (std::filesystem::exists(folder + "/" + name))
            return folder + "/" + name;
    return folders.front() + "/" + name;
}

void ResolveFiles(toolkit::TLayoutNode& node, const std::vector<std::string>& folders) {
    for (toolkit::TLayoutProperty& p : node.Properties)
        if (p.Value.Type == toolkit::TLayoutValue::Kind::File) {
            std::string bytes = ReadFile(FindFile(p.Value.Text, folders));
            p.Value.Type = toolkit::TLayoutValue::Kind::Bytes;
            p.Value.Bytes.assign(bytes.begin(), bytes.end());
            p.Value.Text.clear();
        }
    for (toolkit::TLayoutNode& child : node.Children)
        ResolveFiles(child, folders);
}

std::string Source(const std::string& text, const std::string& symbol) {
    size_t split = symbol.rfind("::");
    std::string ns = split == std::string::npos ? "" : symbol.substr(0, split);
    std::string name = split == std::string::npos ? symbol : symbol.substr(split + 2);
    std::string out = "// Made by tarvello-layout-embed; do not edit.\n#include <string_view>\n\n";
    out += "static const unsigned char kLayout[] = {";
    for (size_t i = 0; i < text.size(); ++i)
        out += (i % 24 == 0 ? "\n    " : " ") + std::to_string(static_cast<unsigned char>(text[i])) + ",";
    out += "\n};\n\n";
    if (!ns.empty())
        out += "namespace " + ns + " {\n";
    out += "extern const std::string_view " + name + ";\n";
    out += "const std::string_view " + name + "(reinterpret_cast<const char*>(kLayout), sizeof kLayout);\n";
    if (!ns.empty())
        out += "}\n";
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: tarvello-layout-embed LAYOUT OUTPUT.cpp SYMBOL [FOLDER]...\n");
        return 1;
    }
    try {
        std::string layoutPath = argv[1];
        toolkit::TLayoutNode root = toolkit::ParseLayout(ReadFile(layoutPath));
        size_t slash = layoutPath.find_last_of('/');
        std::vector<std::string> folders = {slash == std::string::npos ? "." : layoutPath.substr(0, slash)};
        folders.insert(folders.end(), argv + 4, argv + argc);
        ResolveFiles(root, folders);
        std::ofstream out(argv[2], std::ios::binary);
        out << Source(toolkit::WriteLayoutText(root), argv[3]);
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
