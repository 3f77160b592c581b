// The condition language: the forty condition variables and six comparisons (names, labels,
// glyphs), clause tests, the conditional blocks' rising-edge update and the rank rule.
#pragma once

#include <cstdint>  // int32_t

#include "course/course_data.h"  // ConditionClause, VARIABLE_COUNT, COMPARISON_COUNT

// Display labels of the variables (CP932, at most 19 bytes; T-TIMEPPM's is empty) and the
// comparison glyphs (CP932), listed by the information panel with the LEVELUP clauses.
extern const char variable_labels[VARIABLE_COUNT][20];
extern const char comparison_glyphs[COMPARISON_COUNT][4];

// The code of an exact, case-sensitive variable or comparison name; -1 for a name not in
// the table, or an empty one.
int32_t variable_code(const char* name);
int32_t comparison_code(const char* name);

// The live value of condition variable `code` from the play state, the current level block
// and the course record; -1 for a code outside 0..39. SCOREPPM and T-TIMEPPM are computed in
// double precision and truncated towards zero; a divisor of 0 or a result beyond 32 bits
// reads as the most negative 32-bit integer.
int32_t variable_value(int32_t code);

// True when the clause is ignored (negative variable or comparison) or its variable compares
// with its value as the comparison says; a comparison code above 5 never holds.
bool clause_holds(const ConditionClause& clause);
// True when every one of the five clauses holds; stops at the first that does not.
bool clauses_hold(const ConditionClause* clauses);

// Once per unpaused play frame: for each conditional block 0..99 the current level watches,
// applies the block when its condition has just become true (or holds at the start of a new
// watching level) and forgets it when the condition is false. Reads the level afresh per block.
void update_conditional_blocks();

// The rank the rank rule gives now: -1 when the rule's variable or comparison is unknown,
// else the highest c in rank_count..1 with rank_base[c] (left) compared with the variable's
// value (right) holding, else 0.
int32_t compute_rank();
