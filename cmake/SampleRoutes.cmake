# kelvaro_sample_routes_for(TARGET): puts the bundled sample routes.txt beside TARGET's program
# when none is there, and never replaces one: a route file of the user's own outlives every
# rebuild. The copy depends on nothing, so it runs only while the file is missing.
function(kelvaro_sample_routes_for target)
    set(routes ${PROJECT_BINARY_DIR}/routes.txt)
    add_custom_command(OUTPUT ${routes}
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/routes.txt ${routes}
        VERBATIM)
    add_custom_target(${target}_sample_routes DEPENDS ${routes})
    add_dependencies(${target} ${target}_sample_routes)
endfunction()
