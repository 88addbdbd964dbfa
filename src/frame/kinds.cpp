/*
 * Looks up a kind's name in a table built from the same lists, in the same order, as the enum.
 */
#include "frame/kinds.hpp"

namespace qm {

const char* kind_name(KindId k) {
    static const char* const names[] = {
#define QM_KIND_NAME(name, ...) #name,
        QM_KIND_GROUPS(QM_KIND_NAME) QM_KINDS(QM_KIND_NAME)
#undef QM_KIND_NAME
    };
    static_assert(sizeof(names) / sizeof(names[0]) == kKindCount);
    return k >= 0 && k < kKindCount ? names[k] : "?";
}

}  // namespace qm
