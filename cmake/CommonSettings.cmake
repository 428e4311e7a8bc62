# One build configuration for every target of the project: the program, its libraries, tools,
# tests and benchmarks. Targets added later get it too, because it is applied by walking the
# tree once everything is defined, not target by target.

option(VARDELTO_WERROR "Treat compiler warnings as errors (the test command turns it on)" OFF)
option(VARDELTO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VARDELTO_PCH "Precompile the Qt, standard and test headers nearly every source includes"
    ON)

add_library(vardelto_common INTERFACE)
target_compile_options(vardelto_common INTERFACE
    -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual
    $<$<BOOL:${VARDELTO_WERROR}>:-Werror>)
if(VARDELTO_SANITIZE)
    # The test build: every source once, instrumented. -O1 and line tables only keep the
    # instrumented compile near the plain one's time; the reports still name file and line.
    # The tests' own code does little work and compiles in half the time unoptimised.
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    target_compile_options(vardelto_common INTERFACE ${sanitizers} -g1
        $<IF:$<BOOL:$<TARGET_PROPERTY:VARDELTO_TEST_CODE>>,-O0,-O1>)
    target_link_options(vardelto_common INTERFACE ${sanitizers})
endif()

# lld links the large test programs several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VARDELTO_HAVE_LLD)
if(VARDELTO_HAVE_LLD)
    target_link_options(vardelto_common INTERFACE -fuse-ld=lld)
endif()

# Headers parsed by nearly every source: parsing them once per target instead of once per
# source halves the compile.
set(VARDELTO_PCH_HEADERS
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QImage> <QList> <QMap>
    <QObject> <QPoint> <QRect> <QRegularExpression> <QSet> <QString> <QStringList> <QVariant>
    <algorithm> <array> <functional> <map> <memory> <optional> <set> <string> <utility>
    <vector>)
set(VARDELTO_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# Moc runs only for the targets whose sources declare Qt meta-objects.
function(vardelto_enable_automoc_where_needed target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(h|cpp)$")
            continue()
        endif()
        if(NOT IS_ABSOLUTE ${source})
            set(source ${source_dir}/${source})
        endif()
        if(EXISTS ${source})
            file(STRINGS ${source} meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
            if(meta)
                set_target_properties(${target} PROPERTIES AUTOMOC ON)
                return()
            endif()
        endif()
    endforeach()
endfunction()

# Links vardelto_common into every compiled target defined below `dir`.
function(vardelto_apply_common_settings dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            target_link_libraries(${target} PRIVATE vardelto_common)
            vardelto_enable_automoc_where_needed(${target})
            # A precompiled header costs about three sources' compile: worth it from three on.
            get_target_property(sources ${target} SOURCES)
            list(FILTER sources INCLUDE REGEX "\\.cpp$")
            list(LENGTH sources source_count)
            if(VARDELTO_PCH AND source_count GREATER_EQUAL 3)
                target_precompile_headers(${target} PRIVATE ${VARDELTO_PCH_HEADERS})
                get_target_property(test_code ${target} VARDELTO_TEST_CODE)
                if(test_code)
                    target_precompile_headers(${target} PRIVATE ${VARDELTO_TEST_PCH_HEADERS})
                endif()
            endif()
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        vardelto_apply_common_settings(${subdir})
    endforeach()
endfunction()
