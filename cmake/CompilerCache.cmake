# ccache for every compile, set up so that a clone in another folder (as CI makes) hits the
# cache of an earlier build: paths are hashed relative to the checkout, the build folder is left
# out of the hash, and precompiled headers are cached too.
find_program(VARDELTO_CCACHE ccache)
if(VARDELTO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_NOHASHDIR=true
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${VARDELTO_CCACHE})
endif()
