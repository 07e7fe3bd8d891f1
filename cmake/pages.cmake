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
#     environment writes them into SRC; with EXPERIMENTS off, the experiments' output is
#     left out, and the page says so;
#   cmake -D MODE=scan -D SRC=... -P cmake/pages.cmake
#     fails where a template gives a number, anywhere and of any length, that nothing
#     fills in, that is not input data and that no rule names a counting number, or a
#     C++ block that is not an excerpt;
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
# name|file|text in the excerpt's first line|in its last line, or "before TEXT" in the
# line after it, each once in the file and without a semicolon. Comments make the
# steadiest ends: they stay where a variable is renamed.
set(excerpts
    "data|main.cpp|constexpr double length =|constexpr int last = nodes - 1"
    "assembly|main.cpp|MatrixXf A(nodes, nodes)|before // The superdiagonal loop wrote A(0,1)"
    "row0|main.cpp|// The superdiagonal loop wrote A(0,1)|before // The end load enters through"
    "load_vector|main.cpp|VectorXf b(nodes)|before // A failed write shows only in the stream's state"
    "solve|main.cpp|VectorXf x|return 2"
    "output|main.cpp|// 4. Report the nodal values|before // 5. Save the same text"
    "element_loop|study/study.cpp|s.K = System<Scalar>::Matrix::Zero(nodes, nodes)|s.b(elements) += static_cast<Scalar>(end_load)"
    "reaction_answer|study/reaction.answer|float reaction(const Eigen::VectorXf& x|}")
# The problem's own input data, which a page may give as it is, each number as the page
# writes it. fem1d's data (main.cpp) and the study's (study/study.h, study/shipped.h) are
# figures, filled in from where they stand, so none is listed here now; any number a
# page gives that is neither a figure, nor listed here, nor a counting number (below),
# fails the scan.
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

# The counting numbers that a page may give as they are, each by a short rule: a regular
# expression for the words around it, in which # stands for the number. Everything else
# that a rule leaves is a figure to fill in, or input data.
set(counting_numbers
    # an index: x(0), A(1,0), b(n) with n = 0, nodes 1 to 3, the pivot order 1, 2, 3, 0
    "[A-Za-z_]+[(]#(, ?#)?[)]"
    "(i|j|k|l|m) = #"
    "([Rr]ows?|[Cc]olumns?|[Nn]odes?|entry|steps?|element|unknown|order) #( to #|, #| and #)*"
    # a coefficient of a formula, a power or a denominator: 2 EA/h, -1/h, 2^-24, s²/2, f h/2,
    # 2 ‖r‖, 4 (2n + 1)²/π², 2n, 2 EA, (1/2), f²/(12 EA): a coefficient is one digit but in a denominator, the 2-norm, the entries of a matrix written out
    "#( EA)?/h" "#\\^-?#" "#\\^[a-z(]" "(^|[^0-9.])-?[0-9]([A-Za-zκεπφ(‖]| [κεπφ(‖]| [A-Za-z][^a-z]| [A-Za-z]$)" "[A-Za-z²)] ?/ ?[0-9]([^0-9.]|[.][^0-9]|[.]?$)" "[(]#/#[)]" "/[(][0-9]+ EA[)]" "[(]# ?[-+]" "#-norm"
    "{[-0-9 ]+}"
    # a numbered list, an exit status, a tool's release or a word: Eigen 3.4, 64-bit
    "^#[.] " "status #" "(Eigen|Debian|GCC|CMake) #" "#-bit" "#( and #)? significant bits"
    # a limit of a formula, or the matrix whose eigenvalues it gives: near 4, tends to 2
    "(near|tends to) [0-9]([^0-9.]|[.][^0-9]|[.]?$)" "power of [0-9] " "# on its diagonal" "p = [0-9] "
    # zero and one, as in u0 = 0 and EA = 1
    "(^|[^0-9.])-?[01]([^0-9.]|[.][^0-9]|[.]$|$)")

# Sets VAR to the numbers of LINE that no rule of counting_numbers names and that are
# not input_data, with their placeholders @Name@ taken out first.
function(numbers_of var line)
  string(REPLACE ";" "," line "${line}") # no list separators in what follows
  string(REGEX REPLACE "@[A-Za-z0-9_]+@" "@" line "${line}")
  string(REPLACE "φ" "phi" line "${line}") # φ0 is a name, as u0 is
  set(digits "-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?")
  foreach(rule IN LISTS counting_numbers)
    string(REPLACE "#" "-?[0-9][0-9.]*" rule "${rule}")
    string(REGEX REPLACE "${rule}" "@" line "${line}")
  endforeach()
  # A number starts where no letter, digit, underscore or point comes before it: not the
  # 386 of i386, nor the 0 of u0.
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_.])${digits}" numbers "${line}")
  set(figures)
  foreach(number IN LISTS numbers)
    string(REGEX REPLACE "^[^-0-9]" "" number "${number}")
    if(NOT number IN_LIST input_data)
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
  # The study's copy of fem1d's system (study/shipped.h), from which the figures come, is
  # the study's assembly of fem1d's mesh: it must be the system that fem1d prints.
  string(REGEX MATCH "^[^\n]+(\n[^\n]+)*\n\n[^\n]+(\n[^\n]+)*" fem1d_system "${fem1d_output}")
  string(LENGTH "${fem1d_system}" length)
  string(LENGTH "${assembly_output}" total)
  set(tail "")
  if(total GREATER_EQUAL length)
    math(EXPR from "${total} - ${length}")
    string(SUBSTRING "${assembly_output}" ${from} -1 tail)
  endif()
  if(length EQUAL 0 OR NOT tail STREQUAL fem1d_system)
    # Each line indented, so that the message shows them as they are.
    string(REPLACE "\n" "\n   " fem1d_system "\n${fem1d_system}")
    string(REPLACE "\n" "\n   " tail "\n${tail}")
    fail("pages: fem1d prints the system${fem1d_system}\n and the study's assembly of fem1d's mesh, "
         "from which study/shipped.h and the figures take it, ends with${tail}\n Make "
         "study/study.cpp's assemble() give main.cpp's system again.")
  endif()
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
  # Every number that a template gives, anywhere on the page (its prose, inline code,
  # tables, figure titles, commands and text blocks), is filled in by the generator,
  # is the problem's input data (input_data above), or is a counting number that one of
  # the rules in counting_numbers names; and every C++ block is an excerpt.
  set(problems)
  foreach(page IN LISTS pages)
    template_of(template ${page})
    file(READ ${SRC}/${template} text)
    # One list element a line: no list separators, and no brackets, which would join lines.
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "[" "{" text "${text}")
    string(REPLACE "]" "}" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    set(fence "")
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^```(.*)$")
        if(fence STREQUAL "")
          set(fence "${CMAKE_MATCH_1}")
          if(fence STREQUAL "")
            set(fence text)
          endif()
        else()
          set(fence "")
        endif()
        continue()
      endif()
      if(fence MATCHES "^(cpp|c\\+\\+|C\\+\\+)$")
        if(NOT line MATCHES "^@excerpt_[A-Za-z0-9_]+@$")
          string(CONCAT problem "${template}:${number}: a C++ block typed into the template, \"${line}\": "
                                "name its lines in the excerpts of cmake/pages.cmake and write "
                                "@excerpt_NAME@ as the block's one line")
          list(APPEND problems "${problem}")
        endif()
        continue()
      endif()
      numbers_of(found "${line}")
      foreach(figure IN LISTS found)
        list(APPEND problems "${template}:${number}: ${figure} in \"${line}\"")
      endforeach()
    endforeach()
  endforeach()
  if(problems)
    list(REMOVE_DUPLICATES problems)
    list(JOIN problems "\n  " problems)
    fail("pages: the templates give numbers that no program fills in:\n  ${problems}\n"
         " Give each as a figure: add it to study/figures.cpp and write @Name@ in its place. If it "
         "is the problem's own input, add it to input_data in cmake/pages.cmake. A count or an "
         "index that a rule of counting_numbers there names passes as it is.")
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
  # The figures, which docs/figures.txt lists.
  file(STRINGS ${SRC}/docs/figures.txt figures REGEX "^[^#]")
  list(TRANSFORM figures REPLACE " .*" "")
  foreach(page IN LISTS pages)
    file(READ ${OUT}/stage/${page} text)
    set(n 0)
    while(TRUE)
      string(FIND "${text}" "@experiment_output@" at)
      if(at EQUAL -1)
        break()
      endif()
      math(EXPR n "${n} + 1")
      if(EXPERIMENTS STREQUAL OFF)
        set(output "(experiment ${n} is not run for these pages)")
      elseif(NOT EXISTS ${OUT}/experiments/${n}.txt)
        fail("pages: experiment ${n} of ${page} has not run; run the experiments first: ${regenerate}")
      else()
        file(READ ${OUT}/experiments/${n}.txt output)
      endif()
      string(REGEX REPLACE "\n$" "" output "${output}")
      string(SUBSTRING "${text}" 0 ${at} before)
      math(EXPR after "${at} + 19") # the length of @experiment_output@
      string(SUBSTRING "${text}" ${after} -1 rest)
      set(text "${before}${output}${rest}")
    endwhile()
    file(WRITE ${OUT}/pages/${page} "${text}")
  endforeach()
  run(_ ${SRC}/docs/plot.sh --all ${FEM1D} ${CONVERGENCE} ${OUT}/pages)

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
