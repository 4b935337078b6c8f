/*
 * Keeps the one hand-over in a function-local static, built on the first call and shared by
 * reference, so what one caller writes the next one reads.
 */
#include "state/Form1HandOver.h"

namespace state {

Form1HandOver& form1HandOver() {
    static Form1HandOver handOver;
    return handOver;
}

}  // namespace state
