#include "CliOptions.h"

const char* const cliManual = R"(NAME
    norek - query and maintain NorekDB databases from a terminal

SYNOPSIS
    norek [options] [DATABASE]

DESCRIPTION
    norek works on the same triple store as the NorekDB program: facts are
    triples of words (relation, left word, right word), queried with the
    relation-expression language of the script dialog and of macro files.

    DATABASE, a ".ndb" file, is opened first. The actions below then run in
    the order given. Without any action, statements are read from standard
    input, one text a line, each evaluated like an -e; on a terminal norek
    shows the prompt "norek> " with line editing and history, and goes on
    after a failure (the exit status is then that of the first one, and
    --save does not save).

    After each evaluated text whose statements were all accepted and whose
    last statement left a relation (not a file command), that relation is
    printed to standard output. Standard output carries nothing but these
    results and --dump; every message goes to standard error.

OPTIONS
    -e, --eval TEXT
        Evaluate TEXT like the script dialog's Apply: ';' is appended and
        one decoder serves the whole run, so registers r0 to r9 keep their
        values from one -e to the next. Opening a database, or a purge
        that drops words, empties them: their words would no longer be
        the store's.
    -f, --macro FILE
        Run the macro file FILE like "Run macro..." of the File menu.
    --import FILE
        Add the tab-separated triples of FILE to the database.
    --export FILE
        Write the database's triples to FILE as tab-separated text.
    --convert FILE
        Turn the tab-separated table FILE into relations, one per named
        column of its header row; the header row is converted too when its
        first cell is not blank.
    --purge, --dedupe, --balance
        Purge unused groups, empty slots and unused words; mark duplicate
        triples for deletion; balance the vocabulary's search tree.
    --dump
        List the vocabulary and the ternary base to standard output.
    --save [FILE]
        Save the database when every action has run: to DATABASE, or to
        FILE when one follows (also --save=FILE). The file always gets the
        extension ".ndb". Without --save nothing is written back.
    --vocab-capacity N, --ternary-capacity N
        Capacities of the vocabulary (1 to 16000000 entries) and of the
        ternary base (1 to 50000000 triples), kept fixed. Otherwise they
        come from "norek_settings.txt" in the working directory (at most
        250 each, fixed) or, without that file, start at 250 and double
        whenever the store fills, as far as memory allows (the vocabulary
        up to 16843008 entries).
    --format tsv|describe
        How results are printed: tsv (default) prints one line per pair,
        left word, a tab, right word; describe prints the relation's
        description with the members of the groups it names.
    --graph FILE
        When every action has run, draw the result relation (the last one
        printed) as a directed graph with Graphviz and write it to FILE,
        in the format its extension names: .svg, .png or .dot (the graph
        before layout, for the Graphviz tools). Each distinct word is a
        box, each pair an arrow from its left to its right word; a group
        is a green box holding its members. A run without a result writes
        the empty picture. Nothing is written after a failure.
    --graph-limit N
        Draw at most the first N pairs of the result as arrows (1 to
        1000000, default 500, which Graphviz lays out within a second or
        two); the picture and standard error say how many were left out.
    --log FILE
        Where the log goes (default "norek_log.txt"); '-' for standard
        error.
    -q, --quiet
        Do not show information messages; errors are still shown.
    -h, --help
        Show this manual.
    --version
        Show the version.

EXIT STATUS
    0   everything ran
    1   a text was refused (the error shows "Error decoding '...'")
    2   a usage error, or a file that could not be read or written
        (standard output included)
    3   a capacity was reached or an operator refused its operands
    Processing stops at the first failure, except at the interactive
    prompt; the status is that of the first failure, and nothing is saved
    after one.

FILES
    norek_log.txt        the log, truncated at every start
    norek_settings.txt   the capacities used by default

EXAMPLES
    norek family.ndb -e 'parent * parent'
    norek --import facts.txt --save facts.ndb
    norek family.ndb -e 'parent * parent' --graph grandparents.svg
    norek family.ndb -e 'r1 = parent' -e 'r1 * r1' --format describe
)";
