// Force-included into every source clang compiles (the sanitizer build, with its fuzz targets; the
// default build is GCC's). libstdc++ 12 offers <expected> only when __cpp_concepts reports C++20's final concepts
// (202002L). Clang 16 implements what <expected> needs but still reports 201907L, so without this the
// header is empty and nothing of ours that returns std::expected compiles. Nothing else is changed.
#pragma once

#if defined(__clang__) && __clang_major__ == 16 && __cpp_concepts < 202002L
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wbuiltin-macro-redefined"
#undef __cpp_concepts
#define __cpp_concepts 202002L
#pragma clang diagnostic pop
#endif
