#!/usr/bin/python3
"""Keeps every class of the game, the engine, the platform and the app within
25 member functions.

Counted as a reader sees them in the class: every member function declared
in it (constructors, the destructor, operators, deleted and defaulted ones,
overloads and member templates each once); not the functions the compiler
makes implicitly, nor friends, nor those of nested classes (a nested class is
a class of its own, named Outer::Inner).

Reads the compile database (libclang, Debian's python3-clang-14) with function
bodies skipped, and cmake/size_exceptions.txt, whose "FILE class NAME" lines
allow a class to stay over the limit while its split is under way. Prints one
line per finding and exits 1 when there is any: a class over the limit that is
not listed, and a listed one that is no longer over it (or no longer exists).

usage: class_size.py COMPILE_COMMANDS_JSON [--root DIR] [--exceptions FILE] [--jobs N] [--list]
       class_size.py --self-test   (the check on a small made-up tree)
"""
import argparse
import json
import multiprocessing
import os
import shlex
import sys

import clang.cindex as ci

LIMIT = 25
FOLDERS = ('engine', 'game', 'platform', 'app')
CLASS_KINDS = (ci.CursorKind.CLASS_DECL, ci.CursorKind.STRUCT_DECL, ci.CursorKind.CLASS_TEMPLATE,
               ci.CursorKind.CLASS_TEMPLATE_PARTIAL_SPECIALIZATION)
MEMBER_KINDS = (ci.CursorKind.CXX_METHOD, ci.CursorKind.CONSTRUCTOR, ci.CursorKind.DESTRUCTOR,
                ci.CursorKind.CONVERSION_FUNCTION, ci.CursorKind.FUNCTION_TEMPLATE)

ROOT = ''


_real = {}


def ours(path):
    """The path relative to the root when it lies in one of our folders (the
    build reaches headers through links in its include roots)."""
    if not path:
        return None
    if path not in _real:
        _real[path] = os.path.realpath(path)
    path = _real[path]
    if not path.startswith(ROOT + os.sep):
        return None
    rel = os.path.relpath(path, ROOT)
    return rel if rel.split(os.sep)[0] in FOLDERS else None


def class_name(cursor):
    """The class's name with the classes it is nested in: Outer::Inner."""
    parts = []
    c = cursor
    while c is not None and c.kind in CLASS_KINDS:
        parts.append(c.spelling)
        c = c.semantic_parent
    return '::'.join(reversed(parts))


def arguments(entry):
    args = entry.get('arguments') or shlex.split(entry['command'])
    out, skip = [], False
    for a in args[1:]:  # the compiler itself goes
        if skip:
            skip = False
            continue
        if a in ('-c', '-o'):
            skip = a == '-o'
            continue
        if a == entry['file'] or a.endswith(os.path.basename(entry['file'])) and not a.startswith('-'):
            continue
        out.append(a)
    return out


def classes_of(entry):
    """{(file, class): member function count} for our classes this unit sees."""
    index = ci.Index.create()
    options = (ci.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES |
               ci.TranslationUnit.PARSE_INCOMPLETE)
    os.chdir(entry['directory'])
    try:
        unit = index.parse(entry['file'], args=arguments(entry), options=options)
    except ci.TranslationUnitLoadError:
        return {'error': entry['file'] + ': libclang could not read it'}
    # A unit libclang reads differently from the compiler could hide a class.
    for d in unit.diagnostics:
        if d.severity >= ci.Diagnostic.Error:
            return {'error': f'{entry["file"]}: libclang: {d.spelling}'}
    found = {}

    def visit(cursor):
        for child in cursor.get_children():
            loc = child.location.file
            rel = ours(loc.name if loc else None)
            if child.kind in (ci.CursorKind.NAMESPACE, ci.CursorKind.UNEXPOSED_DECL,
                              ci.CursorKind.LINKAGE_SPEC):
                visit(child)
            elif child.kind in CLASS_KINDS and child.is_definition() and child.spelling:
                if rel:
                    count = sum(1 for m in child.get_children() if m.kind in MEMBER_KINDS)
                    found[(rel, class_name(child))] = count
                visit(child)  # nested classes

    visit(unit.cursor)
    return found


def allowed_classes(path):
    allowed = set()
    with open(path) as f:
        for line in f:
            words = line.split()
            if len(words) == 3 and not words[0].startswith('#') and words[1] == 'class':
                allowed.add((words[0], words[2]))
    return allowed


def findings(counts, allowed):
    out = []
    for (rel, name), n in sorted(counts.items()):
        if n > LIMIT and (rel, name) not in allowed:
            out.append(f'{rel}: class {name} has {n} member functions (at most {LIMIT})')
    for rel, name in sorted(allowed):
        n = counts.get((rel, name))
        if n is None or n <= LIMIT:
            out.append(f'{rel} class {name}: no longer over {LIMIT} member functions: '
                       'remove it from cmake/size_exceptions.txt')
    return out


def main():
    global ROOT
    if sys.argv[1:] == ['--self-test']:
        return self_test()
    parser = argparse.ArgumentParser()
    parser.add_argument('database')
    parser.add_argument('--root', default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument('--exceptions')
    parser.add_argument('--jobs', type=int, default=os.cpu_count())
    parser.add_argument('--list', action='store_true', help='print every class with its count')
    opts = parser.parse_args()
    ROOT = os.path.abspath(opts.root)
    with open(opts.database) as f:
        units = [e for e in json.load(f) if ours(os.path.abspath(os.path.join(e['directory'], e['file'])))]
    with multiprocessing.Pool(opts.jobs, initializer=_set_root, initargs=(ROOT,)) as pool:
        results = pool.map(classes_of, units, chunksize=1)
    counts = {}
    for r in results:
        if 'error' in r:
            print(r['error'], file=sys.stderr)
            return 1
        counts.update(r)
    if opts.list:
        for (rel, name), n in sorted(counts.items(), key=lambda kv: -kv[1]):
            print(f'{n:3} {rel} {name}')
        return 0
    exceptions = opts.exceptions or os.path.join(ROOT, 'cmake', 'size_exceptions.txt')
    out = findings(counts, allowed_classes(exceptions))
    for line in out:
        print(line)
    return 1 if out else 0


SELF_TEST_HEADER = """#pragma once
struct Friend {};
class Big {
  public:
    Big();
    ~Big();
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    explicit operator bool() const { return true; }
    template <class T> T get() const { return T(); }
    friend bool operator==(const Big&, const Big&) { return true; }
    struct Inner { void a(); void b(); };
%s
  private:
    int n_ = 0;
};
class Listed { void one(); void two(); };
"""


def self_test():
    """Big has 26 (six of the special kinds and 20 plain ones; the friend and
    Inner's two do not count); Listed is listed but small."""
    import tempfile
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, 'engine'))
        os.makedirs(os.path.join(root, 'cmake'))
        plain = '\n'.join(f'    void f{i}();' for i in range(20))
        with open(os.path.join(root, 'engine', 'Big.h'), 'w') as f:
            f.write(SELF_TEST_HEADER % plain)
        with open(os.path.join(root, 'engine', 'Big.cpp'), 'w') as f:
            f.write('#include "engine/Big.h"\n')
        with open(os.path.join(root, 'compile_commands.json'), 'w') as f:
            json.dump([{'directory': root, 'file': os.path.join(root, 'engine', 'Big.cpp'),
                        'arguments': ['clang++', '-std=c++20', '-I', root, '-c', 'engine/Big.cpp']}], f)
        exceptions = os.path.join(root, 'cmake', 'size_exceptions.txt')
        cases = [  # the exception list, the findings
            ('# a comment\nengine/Big.h class Listed\nengine/Big.cpp f0\n',
             ['engine/Big.h: class Big has 26 member functions (at most 25)',
              'engine/Big.h class Listed: no longer over 25 member functions: '
              'remove it from cmake/size_exceptions.txt']),
            ('engine/Big.h class Big\n', []),
            ('engine/Big.h class Big\nengine/Gone.h class Gone\n',
             ['engine/Gone.h class Gone: no longer over 25 member functions: '
              'remove it from cmake/size_exceptions.txt']),
        ]
        global ROOT
        ROOT = os.path.realpath(root)
        with open(os.path.join(root, 'compile_commands.json')) as f:
            counts = classes_of(json.load(f)[0])
        failed = 0
        if counts.get(('engine/Big.h', 'Big::Inner')) != 2 or counts.get(('engine/Big.h', 'Big')) != 26:
            print(f'counted {counts}')
            failed = 1
        for listed, expected in cases:
            with open(exceptions, 'w') as f:
                f.write(listed)
            got = findings(counts, allowed_classes(exceptions))
            if got != expected:
                print(f'with {listed!r}: {got} instead of {expected}')
                failed = 1
        print('class size check: ' + ('FAILED' if failed else 'sees a new large class and a stale exception'))
        return failed


def _set_root(root):
    global ROOT
    ROOT = root


if __name__ == '__main__':
    sys.exit(main())
