#pragma once

// The stored form of the catalogue's main window. The programs that link
// reelforms carry it built in; a file at kInProgramFolder under the program
// folder, as a form designer saves it, takes its place.
namespace forms::MainForm {

inline constexpr const char* kBuiltIn = ":/forms/Main.form.json";
inline constexpr const char* kInProgramFolder = "forms/Main.form.json";

} // namespace forms::MainForm
