#pragma once

#include "util/DebugLog.h"

#include <ostream>

namespace BramoInstaller::Qarv {

/// A container of the records' text form: the opening character, one indented element a line, the closing
/// character.
template <typename Container, typename WriteElement>
std::ostream& writeContainer(std::ostream& out, const Container& elements, char open, char close,
                             WriteElement writeElement)
{
    out << tab() << open << '\n';
    inc_tab();
    for (const auto& element : elements) {
        writeElement(element);
        out << '\n';
    }
    dec_tab();
    return out << tab() << close;
}

} // namespace BramoInstaller::Qarv
