option(PALISK_WERROR "Treat warnings as errors" OFF)
option(PALISK_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2")

# No contraction into fused multiply-adds: game logic compares floats exactly and must repeat from a seed.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Wno-range-loop-construct -ffp-contract=off)
add_compile_definitions(GLM_FORCE_CTOR_INIT)
include_directories(src)

if(PALISK_WERROR)
  add_compile_options(-Werror)
endif()
if(PALISK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g1)
  add_link_options(-fsanitize=address,undefined)
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# These settings let checkouts in different folders share results, precompiled headers included.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
      CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
