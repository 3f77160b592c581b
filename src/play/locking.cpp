// Locking a piece into the field: placing its cells, finding the full rows it made, scoring
// the lock and clearing and collapsing rows; and the cascade gauge that pays out on the queue.
#include "play/locking.h"

// Placeholder until the locking step is written: the piece control calls this when a piece
// locks, and the locking step replaces this body with the real placement and row search.
int32_t lock_piece() { return 0; }

// Placeholder until the cascade gauge is written: the queue advance calls it, and the gauge's
// payout replaces this body.
void pay_out_cascade_gauge() {}
