// The command line on Windows, read again from its wide form and turned into UTF-8.
// shellapi.h stands on what windows.h declares, so it must come after it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "platform/arguments.hpp"

namespace qm {

namespace {

std::string utf8(const wchar_t* w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string s(static_cast<std::size_t>(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
    return s;
}

}  // namespace

Utf8Arguments::Utf8Arguments(int argc, char** argv) {
    int n = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
    if (wide && n == argc) {
        for (int i = 0; i < n; ++i) text_.push_back(utf8(wide[i]));
    } else {
        text_.assign(argv, argv + argc);  // the C runtime's own reading, as it is
    }
    if (wide) LocalFree(wide);
    point();
}

}  // namespace qm
