// The source of the library that makes the precompiled header every library shares (CMakeLists.txt,
// boxcraft_precompile); it has nothing of its own to compile.
