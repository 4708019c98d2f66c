# SPDX-License-Identifier: GPL-3.0-or-later
option(VELMORA_WERROR "Treat warnings as errors" OFF)
option(VELMORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VELMORA_BUILD_TESTS "Build the test suite" ON)

# The pixel arithmetic is exact to the last bit: no fused multiply-add and
# no fast-math, whatever the compiler would otherwise choose.
add_compile_options(-ffp-contract=off -fno-fast-math -Wall -Wextra)
if(VELMORA_WERROR)
  add_compile_options(-Werror)
endif()
if(VELMORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
