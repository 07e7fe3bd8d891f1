# The teaching pages, made from their templates with what the programs print: every
# @Name@ of a template is filled in, so that no figure on a page is typed by hand.
#
#   cmake -D MODE=prepare -D SRC=... -D OUT=... -D FIGURES=... -D FEM1D=... -D CONVERGENCE=...
#         -D ASSEMBLY=... -P cmake/pages.cmake
#     fills every placeholder but the experiments' output into OUT/stage/, from which the
#     experiments read the commands that they run;
#   cmake -D MODE=finish -D COMPARE=ON -D SRC=... -D OUT=... -D FEM1D=... -D CONVERGENCE=...
#         -P cmake/pages.cmake
#     fills in what each experiment left in OUT/experiments/N.txt, draws the figures, and
#     with COMPARE on, where the figures program says the build's digits are the pages',
#     compares the pages with the committed ones, or with FEM1D_PAGES_WRITE set in the
#     environment writes them into SRC;
#   cmake -D MODE=scan -D SRC=... -P cmake/pages.cmake
#     fails where a template's prose gives a number that nothing fills in;
#   cmake -D MODE=measure -D SRC=... -P cmake/pages.cmake
#     fails where the README's prose is too dense to teach from.
#
# What fills a placeholder:
#   @Name@            the figure Name, as study/figures.cpp prints it
#   @fem1d_output@    what fem1d prints
#   @study_table@     the table that the study's program prints
#   @assembly_output@ what the assembly program prints for fem1d's three elements
#   @x0_BUILD@        the x(0) of BUILD in CONTRIBUTING.md's table of builds, which CI checks
#   @excerpt_NAME@    the lines of a source file that the excerpts below name
#   @experiment_output@  in the Nth experiment under "What to try next", what it printed
cmake_minimum_required(VERSION 3.21) # file(COPY_FILE)

# The pages and their templates, beside each other in the source tree.
set(pages README.md docs/numerics.md)
set(figures docs/solution.svg docs/convergence.svg docs/hats.svg)
# name|file|text in the excerpt's first line|in its last line, or "before TEXT" in the
# line after it, each once in the file and without a semicolon. Comments make the
# steadiest ends: they stay where a variable is renamed.
set(excerpts
    "data|main.cpp|constexpr double length = 100.0|constexpr int last = nodes - 1"
    "assembly|main.cpp|MatrixXf A(nodes, nodes)|before // The superdiagonal loop wrote A(0,1)"
    "row0|main.cpp|// The superdiagonal loop wrote A(0,1)|before // The end load enters through"
    "load_vector|main.cpp|VectorXf b(nodes)|b(last) = end_load"
    "solve|main.cpp|VectorXf x|return 2"
    "output|main.cpp|// 4. Report the nodal values|before // 5. Save the same text"
    "element_loop|study/study.cpp|s.K = System<Scalar>::Matrix::Zero(nodes, nodes)|s.b(elements) += static_cast<Scalar>(end_load)"
    "reaction_answer|study/reaction.answer|float reaction(const Eigen::VectorXf& x|}")
# The problem's own data, which the prose may give as it is: a number of three
# significant digits or more, or in exponent form, is otherwise a figure to fill in.
set(input_data)
set(regenerate "cmake --preset tests && cmake --build --preset tests && ctest --preset pages")

# Sets VAR to the template of PAGE, docs/NAME.in for the page NAME.
function(template_of var page)
  get_filename_component(name ${page} NAME)
  set(${var} docs/${name}.in PARENT_SCOPE)
endfunction()

# Sets VAR to the numbers of three significant digits or more, or in exponent form,
# that TEXT gives outside its code blocks, in its prose and its inline code.
function(figures_in var text)
  string(REPLACE ";" "," text "${text}") # no list separators in what follows
  string(REGEX REPLACE "```[^`]*```" "" prose "${text}")
  # A number starts where no letter, digit or point comes before it: not the 386 of i386.
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_.])[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?" numbers "${prose}")
  set(figures)
  foreach(number IN LISTS numbers)
    string(REGEX REPLACE "^[^0-9]" "" number "${number}")
    string(REGEX REPLACE "[eE].*" "" mantissa "${number}")
    string(REPLACE "." "" significant "${mantissa}")
    string(REGEX REPLACE "^0+" "" significant "${significant}")
    string(REGEX REPLACE "0+$" "" significant "${significant}")
    string(LENGTH "${significant}" digits)
    if(digits GREATER_EQUAL 3 OR NOT number STREQUAL mantissa)
      list(APPEND figures ${number})
    endif()
  endforeach()
  set(${var} ${figures} PARENT_SCOPE)
endfunction()

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR " ${text}")
endfunction()

# Runs a program and sets VAR to its standard output, less a final line break.
function(run var)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("pages: ${ARGN} failed (${status}):\n${err}")
  endif()
  string(REGEX REPLACE "\n$" "" out "${out}")
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

# Sets VAR to the lines of FILE from the one holding FIRST to the one holding LAST.
function(excerpt var file first last)
  file(READ ${SRC}/${file} text)
  # "before TEXT" ends the excerpt with the line before the one that holds TEXT.
  set(exclusive OFF)
  if(last MATCHES "^before (.*)$")
    set(last "${CMAKE_MATCH_1}")
    set(exclusive ON)
  endif()
  foreach(piece first last)
    string(FIND "${text}" "${${piece}}" at)
    string(FIND "${text}" "${${piece}}" again REVERSE)
    if(at EQUAL -1 OR NOT at EQUAL again)
      fail("pages: the excerpt of ${file} that starts \"${first}\" needs \"${${piece}}\" in it once; "
           "edit the excerpts in cmake/pages.cmake to match ${file}")
    endif()
  endforeach()
  string(FIND "${text}" "${first}" begin)
  string(FIND "${text}" "${last}" end)
  if(exclusive)
    string(SUBSTRING "${text}" 0 ${end} head)
    string(FIND "${head}" "\n" end REVERSE)
  else()
    string(SUBSTRING "${text}" ${end} -1 rest)
    string(FIND "${rest}" "\n" length)
    math(EXPR end "${end} + ${length}")
  endif()
  string(SUBSTRING "${text}" 0 ${begin} before)
  string(FIND "${before}" "\n" line_start REVERSE)
  math(EXPR line_start "${line_start} + 1")
  math(EXPR span "${end} - ${line_start}")
  string(SUBSTRING "${text}" ${line_start} ${span} lines)
  string(REGEX REPLACE "[ \t\n]+$" "" lines "${lines}")
  if(begin GREATER end)
    fail("pages: in ${file}, \"${last}\" comes before \"${first}\"")
  endif()
  set(${var} "${lines}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL prepare)
  # The figures, one a line: "NAME TEXT", after a line that says whose digits they are.
  run(listing ${FIGURES})
  string(REGEX MATCH "^# the rounding digits that the pages show: (yes|no)" shown "${listing}")
  file(WRITE ${OUT}/shown.txt "${CMAKE_MATCH_1}\n")
  string(REGEX MATCHALL "\n[A-Za-z0-9]+ [^\n]*" lines "${listing}")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^\n([A-Za-z0-9]+) (.*)$" _ "${line}")
    set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endforeach()
  file(MAKE_DIRECTORY ${OUT}/run)
  run(fem1d_output ${CMAKE_COMMAND} -E chdir ${OUT}/run ${FEM1D})
  run(study_table ${CONVERGENCE})
  run(assembly_output ${ASSEMBLY})
  run(builds bash ${SRC}/tests/readme.sh builds)
  string(REPLACE "\n" ";" builds "${builds}")
  foreach(row IN LISTS builds)
    string(REPLACE "|" ";" cells "${row}")
    list(GET cells 0 build)
    list(GET cells 4 x0)
    string(MAKE_C_IDENTIFIER "${build}" build)
    set(x0_${build} "${x0}")
  endforeach()
  foreach(definition IN LISTS excerpts)
    string(REPLACE "|" ";" parts "${definition}")
    list(GET parts 0 name)
    list(GET parts 1 file)
    list(GET parts 2 first)
    list(GET parts 3 last)
    excerpt(excerpt_${name} ${file} "${first}" "${last}")
  endforeach()
  # The experiments' output is filled in when they have run.
  set(experiment_output "@experiment_output@")
  foreach(page IN LISTS pages)
    template_of(template ${page})
    file(READ ${SRC}/${template} text)
    string(REGEX MATCHALL "@[A-Za-z0-9_]+@" used "${text}")
    list(REMOVE_DUPLICATES used)
    foreach(placeholder IN LISTS used)
      string(REGEX REPLACE "^@(.*)@$" "\\1" name "${placeholder}")
      if(NOT DEFINED ${name})
        fail("pages: ${template} gives ${placeholder}, which nothing fills in: add the figure ${name} "
             "to study/figures.cpp, or see cmake/pages.cmake for the other placeholders")
      endif()
    endforeach()
    string(CONFIGURE "${text}" text @ONLY)
    file(WRITE ${OUT}/stage/${page} "${text}")
  endforeach()
elseif(MODE STREQUAL scan)
  # Every number of three significant digits or more, or in exponent form, in a
  # template's prose or inline code is a figure that the generator fills in, but for the
  # problem's data. Code blocks hold commands and code, not figures.
  set(problems)
  foreach(page IN LISTS pages)
    template_of(template ${page})
    file(READ ${SRC}/${template} text)
    string(REGEX REPLACE "@[A-Za-z0-9_]+@" "" text "${text}")
    figures_in(numbers "${text}")
    foreach(number IN LISTS numbers)
      if(NOT number IN_LIST input_data)
        list(APPEND problems "${template}: ${number}")
      endif()
    endforeach()
  endforeach()
  if(problems)
    list(REMOVE_DUPLICATES problems)
    list(JOIN problems "\n  " problems)
    fail("pages: the templates give numbers that no program fills in:\n  ${problems}\n"
         " Give each as a figure: add it to study/figures.cpp and write @Name@ in its place or, "
         "if it is the problem's own data, add it to input_data in cmake/pages.cmake.")
  endif()
  message("pages: the templates give no number by hand")
elseif(MODE STREQUAL measure)
  # The README is a handout: short paragraphs, and few figures in its prose, which
  # leaves the digits to the page on numerics. Its prose is what is not a code block, a
  # heading, a table row, a picture or an HTML tag; each list item is a paragraph.
  file(READ ${SRC}/README.md text)
  string(REGEX REPLACE "```[^`]*```" "" text "${text}")
  string(REGEX REPLACE "[][;]" " " text "${text}") # no list syntax in what follows
  string(REPLACE "\n" ";" lines "${text};")
  set(paragraph "")
  set(prose "")
  set(lengths)
  set(words 0)
  set(longest 0)
  set(longest_text "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^(- |[0-9]+\\. )" OR line MATCHES "^ *$|^#|^[|]|^!|^<")
      string(REGEX MATCHALL "[^ ]+" counted "${paragraph}")
      list(LENGTH counted count)
      if(count GREATER 0)
        string(APPEND prose "${paragraph}\n")
        list(APPEND lengths ${count})
        math(EXPR words "${words} + ${count}")
        if(count GREATER longest)
          set(longest ${count})
          set(longest_text "${paragraph}")
        endif()
      endif()
      set(paragraph "")
    endif()
    if(NOT line MATCHES "^ *$|^#|^[|]|^!|^<")
      string(APPEND paragraph " ${line}")
    endif()
  endforeach()
  figures_in(numbers "${prose}")
  list(LENGTH numbers figures)
  list(LENGTH lengths paragraphs)
  math(EXPR mean "${words} / ${paragraphs}")
  math(EXPR per_thousand "1000 * ${figures} / ${words}")
  message("pages: README.md's prose: ${words} words in ${paragraphs} paragraphs, ${mean} words "
          "on average, at most ${longest}; ${figures} figures, ${per_thousand} per 1000 words")
  set(problems)
  if(per_thousand GREATER 6)
    list(APPEND problems "more than 6 figures per 1000 words: leave digits to docs/numerics.md")
  endif()
  if(mean GREATER 60)
    list(APPEND problems "more than 60 words a paragraph on average")
  endif()
  if(longest GREATER 150)
    list(APPEND problems "a paragraph of ${longest} words, more than 150:${longest_text}")
  endif()
  if(problems)
    list(JOIN problems "\n  " problems)
    fail("pages: README.md is too dense to teach from:\n  ${problems}\n Edit docs/README.md.in.")
  endif()
elseif(MODE STREQUAL finish)
  file(STRINGS ${OUT}/shown.txt shown)
  foreach(page IN LISTS pages)
    file(READ ${OUT}/stage/${page} text)
    set(n 0)
    while(TRUE)
      string(FIND "${text}" "@experiment_output@" at)
      if(at EQUAL -1)
        break()
      endif()
      math(EXPR n "${n} + 1")
      if(NOT EXISTS ${OUT}/experiments/${n}.txt)
        fail("pages: experiment ${n} of ${page} has not run; run the experiments first: ${regenerate}")
      endif()
      file(READ ${OUT}/experiments/${n}.txt output)
      string(REGEX REPLACE "\n$" "" output "${output}")
      string(SUBSTRING "${text}" 0 ${at} before)
      math(EXPR after "${at} + 19") # the length of @experiment_output@
      string(SUBSTRING "${text}" ${after} -1 rest)
      set(text "${before}${output}${rest}")
    endwhile()
    file(WRITE ${OUT}/pages/${page} "${text}")
  endforeach()
  file(MAKE_DIRECTORY ${OUT}/pages/docs)
  run(_ ${SRC}/docs/plot.sh ${FEM1D} ${OUT}/pages/docs/solution.svg)
  run(_ ${SRC}/docs/plot.sh --convergence ${CONVERGENCE} ${OUT}/pages/docs/convergence.svg)
  run(_ ${SRC}/docs/plot.sh --hats ${OUT}/pages/docs/hats.svg)

  if(NOT COMPARE OR NOT shown STREQUAL yes)
    message(" pages: made in ${OUT}/pages; this build's rounding digits are not those that the\n"
            " pages show, so they are not compared with the committed ones")
    return()
  endif()
  set(differ)
  foreach(file IN LISTS pages figures)
    if(DEFINED ENV{FEM1D_PAGES_WRITE})
      file(COPY_FILE ${OUT}/pages/${file} ${SRC}/${file} ONLY_IF_DIFFERENT)
      continue()
    endif()
    # A figure names the gnuplot that drew it; another gnuplot draws other bytes.
    if(file MATCHES "\\.svg$")
      file(STRINGS ${SRC}/${file} committed REGEX "<desc>Produced by GNUPLOT")
      file(STRINGS ${OUT}/pages/${file} drawn REGEX "<desc>Produced by GNUPLOT")
      if(NOT committed STREQUAL drawn)
        message(" pages: ${file} is not compared: it was drawn by another gnuplot than this one\n"
                "   committed: ${committed}\n   here:      ${drawn}")
        continue()
      endif()
    endif()
    execute_process(COMMAND diff -u ${SRC}/${file} ${OUT}/pages/${file} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      list(APPEND differ ${file})
    endif()
  endforeach()
  if(differ)
    list(JOIN differ ", " differ)
    fail("pages: ${differ} in the source tree differ from what the programs print, above (- the "
         "committed page, + the generated one). Edit the templates (docs/README.md.in, docs/numerics.md.in), "
         "not the pages, and regenerate them from the top of the tree: ${regenerate}")
  endif()
endif()
