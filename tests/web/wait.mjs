// Waiting for a state, never for a fixed time.
import { setTimeout as sleep } from 'node:timers/promises';

// Calls `poll` until it gives a value other than undefined or false, at
// most `seconds`; errors on the way (a page between two documents) are
// retried, and the last one is named if time runs out. `what` names the
// state (a function: made when time runs out, with what was seen by then).
export async function until(poll, what, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let last;
  for (;;) {
    try {
      const value = await poll();
      if (value !== undefined && value !== false) return value;
    } catch (error) {
      last = error;
    }
    if (Date.now() > end) {
      const name = typeof what === 'function' ? what() : what;
      throw new Error(`${name}: not so within ${seconds} s${last ? ` (${last.message})` : ''}`);
    }
    await sleep(50);
  }
}
