#pragma once

#include <QtGlobal>

#include <cstdint>
#include <utility>
#include <vector>

namespace BramoInstaller::InstallClient {

/// A set of nodes, named by the dense numbers one size computation gives them, together with the sums of
/// the sizes of its members. Only the words of 64 numbers that hold a member are stored, in ascending order,
/// so a set costs what its members cost and a union is one pass over both word lists.
class NodeSizeSet
{
public:
    struct Sizes
    {
        qint64 download = 0;
        qint64 installation = 0;
    };

    /// The sizes of every member by number, and the sums of whole words of 64 members, worked out on first
    /// use: deep in a large graph most words of a set are full, and a full word then adds in one step.
    class Members
    {
    public:
        explicit Members(std::size_t count)
            : sizes(count), fullWords((count + 63) / 64), known(fullWords.size())
        {
        }

        Sizes& operator[](std::uint32_t member) { return sizes[member]; }
        /// Only for a word whose 64 members all exist.
        const Sizes& FullWord(std::uint32_t wordIndex);

    private:
        std::vector<Sizes> sizes;
        std::vector<Sizes> fullWords;
        std::vector<char> known;
    };

    /// Adds the member unless it is in already; sizes are the member's own.
    void Insert(std::uint32_t member, const Sizes& sizes);
    /// Adds every member of other that this set lacks, with its size from sizeOf (indexed by member).
    void Unite(const NodeSizeSet& other, Members& sizeOf);
    /// Unite for an other that nobody needs afterwards: the larger word list is kept and the smaller one
    /// merged into it.
    void Absorb(NodeSizeSet&& other, Members& sizeOf);
    const Sizes& Sums() const { return sums; }
    void Clear();

private:
    using Word = std::pair<std::uint32_t, std::uint64_t>;

    static void AddBits(std::uint32_t wordIndex, std::uint64_t bits, Members& sizeOf, Sizes& sums);

    std::vector<Word> words;
    Sizes sums;
};

} // namespace BramoInstaller::InstallClient
