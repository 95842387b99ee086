// The precompiled library headers every module, program and fuzz replay reuses are built with
// this target (see QUENBY_PCH in the top CMakeLists.txt).
