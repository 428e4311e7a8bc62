# One build configuration for every target of the project: the program, its libraries, tools,
# tests and benchmarks. Targets added later get it too, because it is applied by walking the
# tree once everything is defined, not target by target.

option(VARDELTO_WERROR "Treat compiler warnings as errors (the test command turns it on)" OFF)
option(VARDELTO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(vardelto_common INTERFACE)
target_compile_options(vardelto_common INTERFACE
    -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual
    $<$<BOOL:${VARDELTO_WERROR}>:-Werror>)
if(VARDELTO_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    target_compile_options(vardelto_common INTERFACE ${sanitizers})
    target_link_options(vardelto_common INTERFACE ${sanitizers})
endif()

# Links vardelto_common into every compiled target defined below `dir`.
function(vardelto_apply_common_settings dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            target_link_libraries(${target} PRIVATE vardelto_common)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        vardelto_apply_common_settings(${subdir})
    endforeach()
endfunction()
