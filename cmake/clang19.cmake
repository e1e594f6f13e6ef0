# The compiler every build uses: Debian's clang-19 over libstdc++, linked with lld-19.
# g++ 12 destroys some temporaries inside co_await operands twice (a crash in use came from
# one); clang lowers the same coroutines correctly and parses our headers in about half the
# memory. scripts/setup.sh installs it.
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
