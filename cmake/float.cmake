# Every device must build the same level from the same seed, and the generators branch on float
# results, so the last bit of every sum and product must be the one the source says. Two things
# change it behind our back: contraction of a * b + c into one fused multiply-add (GCC does it by
# default on ARM, clang within an expression, x86-64 only with FMA enabled) and fast maths
# (reordering, reciprocals). Both stay off for every target, compiler and toolchain; this file is
# the one place that says so, included by every project of the repository. tests/cross checks it:
# an aarch64 build without these flags prints a different float probe than the x86-64 one.
add_compile_options(-ffp-contract=off -fno-fast-math)
