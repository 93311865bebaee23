# Compiler flags shared by every target of the project.
set(VELM_WARNINGS -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror)
# Results of the math code must not depend on fused multiply-add.
set(VELM_FP_FLAGS -ffp-contract=off)

if(VELM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
