# Runs fem1d once in a scratch directory and writes limit.cpp: a program that prints
# the same standard output and writes the same output.txt, and computes nothing.
# Usage: cmake -D fem1d=PATH -P make_limit.cmake (writes into the current directory)
set(scratch limit-run)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch})
execute_process(COMMAND ${fem1d} WORKING_DIRECTORY ${scratch} OUTPUT_VARIABLE printed
                COMMAND_ERROR_IS_FATAL ANY)
file(READ ${scratch}/output.txt saved)
file(REMOVE_RECURSE ${scratch})
file(WRITE limit.cpp "#include <fstream>
#include <iostream>

std::ofstream outfile;

int main()
{
    std::cout << R\"fem1d(${printed})fem1d\" << std::flush;
    outfile.open(\"output.txt\", std::ios::trunc);
    outfile << R\"fem1d(${saved})fem1d\";
    outfile.close();
}
")
