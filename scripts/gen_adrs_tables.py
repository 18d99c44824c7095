#!/usr/bin/env python3
"""Builds the LALR(1) tables of the address parser from its grammar.

Run from the repository root: scripts/gen_adrs_tables.py > store/adrs_parser_tables.h
The rule numbers printed here are the ones ADRSParser's actions switch on.
"""

TERMINALS = ["END", "','", "'.'", "':'", "';'", "'<'", "'>'", "'@'", "BAD", "ATOM", "DOMAIN_LITERAL",
             "QUOTED_STRING", "COMMENT"]

# (left-hand side, right-hand side, action name)
RULES = [
    ("$accept", ["address_list"], "kAccept"),
    ("address_list", ["address"], None),
    ("address_list", ["address_list", "','", "address"], None),
    ("address", ["mailbox"], None),
    ("address", ["group"], None),
    ("group", ["phrase", "':'", "group_list", "';'"], None),
    ("group_list", ["group_item"], None),
    ("group_list", ["group_list", "','", "group_item"], None),
    ("group_item", [], None),
    ("group_item", ["mailbox"], None),
    ("mailbox", ["addr_spec"], "kDeliverPlain"),
    ("mailbox", ["addr_spec", "comment"], "kDeliverWithComment"),
    ("mailbox", ["route_addr"], "kDeliverPlain"),
    ("mailbox", ["route_addr", "comment"], "kDeliverPlain"),
    ("mailbox", ["phrase", "route_addr"], "kDeliverWithPhrase"),
    ("mailbox", ["phrase", "route_addr", "comment"], "kDeliverWithPhrase"),
    ("comment", ["COMMENT"], "kCommentAsPhrase"),
    ("route_addr", ["'<'", "route_option", "addr_spec", "'>'"], None),
    ("route_option", [], None),
    ("route_option", ["route", "':'"], None),
    ("route", ["at_domain"], None),
    ("route", ["route", "','", "at_domain"], None),
    ("at_domain", ["'@'", "domain"], None),
    ("addr_spec", ["local_part", "'@'", "domain"], None),
    ("local_part", ["word"], "kLocalFirst"),
    ("local_part", ["local_part", "'.'", "word"], "kLocalNext"),
    ("domain", ["sub_domain"], "kDomainFirst"),
    ("domain", ["domain", "'.'", "sub_domain"], "kDomainNext"),
    ("sub_domain", ["ATOM"], None),
    ("sub_domain", ["DOMAIN_LITERAL"], None),
    ("phrase", ["word"], "kPhraseFirst"),
    ("phrase", ["phrase", "word"], "kPhraseNext"),
    ("word", ["ATOM"], None),
    ("word", ["QUOTED_STRING"], None),
]

NONTERMINALS = []
for lhs, _, _ in RULES:
    if lhs not in NONTERMINALS:
        NONTERMINALS.append(lhs)


def first_sets():
    first = {t: {t} for t in TERMINALS}
    for n in NONTERMINALS:
        first[n] = set()
    nullable = set()
    changed = True
    while changed:
        changed = False
        for lhs, rhs, _ in RULES:
            before = (len(first[lhs]), lhs in nullable)
            all_nullable = True
            for sym in rhs:
                first[lhs] |= first[sym] - {None}
                if sym not in nullable:
                    all_nullable = False
                    break
            if all_nullable:
                nullable.add(lhs)
            if (len(first[lhs]), lhs in nullable) != before:
                changed = True
    return first, nullable


FIRST, NULLABLE = first_sets()


def first_of(seq, lookahead):
    result = set()
    for sym in seq:
        result |= FIRST[sym]
        if sym not in NULLABLE:
            return result
    result.add(lookahead)
    return result


def closure(items):
    items = set(items)
    work = list(items)
    while work:
        rule, dot, la = work.pop()
        rhs = RULES[rule][1]
        if dot < len(rhs) and rhs[dot] in NONTERMINALS:
            for la2 in first_of(rhs[dot + 1:], la):
                for r, (lhs, _, _) in enumerate(RULES):
                    if lhs == rhs[dot]:
                        item = (r, 0, la2)
                        if item not in items:
                            items.add(item)
                            work.append(item)
    return frozenset(items)


def goto(items, sym):
    moved = [(r, d + 1, la) for r, d, la in items if d < len(RULES[r][1]) and RULES[r][1][d] == sym]
    return closure(moved) if moved else None


def core(items):
    return frozenset((r, d) for r, d, _ in items)


def build():
    start = closure([(0, 0, "END")])
    states = [start]
    index = {start: 0}
    edges = {}
    i = 0
    while i < len(states):
        for sym in TERMINALS + NONTERMINALS:
            target = goto(states[i], sym)
            if target is None:
                continue
            if target not in index:
                index[target] = len(states)
                states.append(target)
            edges[(i, sym)] = index[target]
        i += 1
    # Merge states of equal cores (LALR).
    cores = []
    merged_of = {}
    for s, items in enumerate(states):
        c = core(items)
        if c not in cores:
            cores.append(c)
        merged_of[s] = cores.index(c)
    lalr = [set() for _ in cores]
    for s, items in enumerate(states):
        lalr[merged_of[s]] |= items
    lalr_edges = {(merged_of[s], sym): merged_of[t] for (s, sym), t in edges.items()}
    return lalr, lalr_edges


def main():
    states, edges = build()
    actions = []
    gotos = []
    for s, items in enumerate(states):
        row = {}
        for t in TERMINALS:
            if (s, t) in edges:
                row[t] = ("shift", edges[(s, t)])
        reduces = {}
        for r, d, la in items:
            if d == len(RULES[r][1]):
                if la in row and row[la][0] == "shift":
                    raise SystemExit("shift/reduce conflict in state %d on %s" % (s, la))
                if la in reduces and reduces[la] != r:
                    raise SystemExit("reduce/reduce conflict in state %d on %s" % (s, la))
                reduces[la] = r
        # Like the classic generators, a state that reduces does so on every token it cannot
        # shift, so that a mailbox is delivered before the token that breaks the syntax is met.
        # Acceptance waits for the end of the input.
        default = None
        counts = {}
        for r in reduces.values():
            if r != 0:
                counts[r] = counts.get(r, 0) + 1
        if counts:
            default = max(sorted(counts), key=lambda r: counts[r])
        for t in TERMINALS:
            if t in row:
                continue
            r = reduces.get(t, default)
            if r is not None:
                row[t] = ("reduce", r)
        actions.append(row)
        gotos.append({n: edges[(s, n)] for n in NONTERMINALS if (s, n) in edges})

    print("// Generated by scripts/gen_adrs_tables.py from the address grammar; do not edit.")
    print("#pragma once")
    print()
    print("#include <cstdint>")
    print()
    print("namespace adrs_tables {")
    print()
    print("constexpr int kStateCount = %d;" % len(states))
    print("constexpr int kTerminalCount = %d;" % len(TERMINALS))
    print("constexpr int kNonterminalCount = %d;" % len(NONTERMINALS))
    print("constexpr int kStartState = 0;")
    print()
    print("// Terminal columns: " + ", ".join(TERMINALS) + ".")
    print("enum Terminal { " + ", ".join("kT%s = %d" % (name_of(t), i) for i, t in enumerate(TERMINALS)) + " };")
    print()
    print("// Rules:")
    for r, (lhs, rhs, _) in enumerate(RULES):
        print("//  %2d %s: %s" % (r, lhs, " ".join(rhs) if rhs else "(empty)"))
    print("enum RuleAction { kNoAction, " + ", ".join(sorted({a for _, _, a in RULES if a})) + " };")
    print("struct Rule {")
    print("  std::uint8_t length;")
    print("  std::uint8_t lhs;")
    print("  RuleAction action;")
    print("};")
    print("constexpr Rule kRules[] = {")
    for lhs, rhs, action in RULES:
        print("    {%d, %d, %s}," % (len(rhs), NONTERMINALS.index(lhs), action or "kNoAction"))
    print("};")
    print()
    print("// 0: syntax error; s > 0: shift and go to state s - 1; r < 0: reduce by rule -r - 1.")
    print("constexpr std::int8_t kAction[kStateCount][kTerminalCount] = {")
    for row in actions:
        cells = []
        for t in TERMINALS:
            a = row.get(t)
            cells.append("0" if a is None else (str(a[1] + 1) if a[0] == "shift" else str(-a[1] - 1)))
        print("    {" + ", ".join(cells) + "},")
    print("};")
    print()
    print("// The state after reducing to a nonterminal; -1 where none can follow.")
    print("constexpr std::int8_t kGoto[kStateCount][kNonterminalCount] = {")
    for row in gotos:
        print("    {" + ", ".join(str(row.get(n, -1)) for n in NONTERMINALS) + "},")
    print("};")
    print()
    print("}  // namespace adrs_tables")


def name_of(t):
    names = {"END": "End", "','": "Comma", "'.'": "Dot", "':'": "Colon", "';'": "Semicolon", "'<'": "Less",
             "'>'": "Greater", "'@'": "At", "BAD": "Bad", "ATOM": "Atom", "DOMAIN_LITERAL": "DomainLiteral",
             "QUOTED_STRING": "QuotedString", "COMMENT": "Comment"}
    return names[t]


if __name__ == "__main__":
    main()
