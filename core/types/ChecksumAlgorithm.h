#pragma once

namespace BramoInstaller::Core {

/// SHA-2 digests a manifest may list for a file; the numeric order is the strength order.
enum class ChecksumAlgorithm : int
{
    sha256 = 0,
    sha384 = 1,
    sha512 = 2,
};

} // namespace BramoInstaller::Core
