/*
 * Stores node numbers as bits in sorted words and keeps the size totals in step with them, so that
 * a member counts once however often it arrives. Insert adds one number, while Unite and Absorb
 * merge whole sets and let AddBits count only the bits that are new.
 */
#include "installer/filters/NodeSizeSet.h"

#include <algorithm>

namespace BramoInstaller::InstallClient {

namespace {

constexpr std::uint32_t WordBits = 64;

bool WordBefore(const std::pair<std::uint32_t, std::uint64_t>& word, std::uint32_t index)
{
    return word.first < index;
}

} // namespace

const NodeSizeSet::Sizes& NodeSizeSet::Members::FullWord(std::uint32_t wordIndex)
{
    // The sum is never refreshed once known, so the 64 sizes must be final before the first call.
    if (!known[wordIndex]) {
        Sizes sum;
        for (std::uint32_t bit = 0; bit < WordBits; ++bit) {
            const Sizes& member = sizes[wordIndex * WordBits + bit];
            sum.download += member.download;
            sum.installation += member.installation;
        }
        fullWords[wordIndex] = sum;
        known[wordIndex] = 1;
    }
    return fullWords[wordIndex];
}

void NodeSizeSet::AddBits(std::uint32_t wordIndex, std::uint64_t bits, Members& sizeOf, Sizes& sums)
{
    // A word can be full only if all its 64 members exist, as FullWord requires. Of 70 members,
    // the last six lie in word 1, which is therefore added bit by bit.
    if (bits == ~std::uint64_t{0}) {
        const Sizes& full = sizeOf.FullWord(wordIndex);
        sums.download += full.download;
        sums.installation += full.installation;
        return;
    }
    while (bits != 0) {
        const auto bit = static_cast<std::uint32_t>(__builtin_ctzll(bits));
        // Clears the lowest set bit, 1100 becoming 1000, so the loop runs once per member.
        bits &= bits - 1;
        const Sizes& member = sizeOf[wordIndex * WordBits + bit];
        sums.download += member.download;
        sums.installation += member.installation;
    }
}

void NodeSizeSet::Insert(std::uint32_t member, const Sizes& sizes)
{
    // Member 130 falls into word 2, bit 2.
    const std::uint32_t index = member / WordBits;
    const std::uint64_t bit = std::uint64_t{1} << (member % WordBits);
    // Inserting at the lower bound keeps the words ascending, which the merge in Unite relies on.
    auto word = std::lower_bound(words.begin(), words.end(), index, WordBefore);
    if (word == words.end() || word->first != index) {
        word = words.insert(word, Word{index, 0});
    }
    if ((word->second & bit) == 0) {
        word->second |= bit;
        sums.download += sizes.download;
        sums.installation += sizes.installation;
    }
}

void NodeSizeSet::Unite(const NodeSizeSet& other, Members& sizeOf)
{
    if (other.words.empty()) {
        return;
    }
    std::vector<Word> merged;
    merged.reserve(words.size() + other.words.size());
    auto mine = words.cbegin();
    auto theirs = other.words.cbegin();
    while (mine != words.cend() || theirs != other.words.cend()) {
        if (theirs == other.words.cend() || (mine != words.cend() && mine->first < theirs->first)) {
            merged.push_back(*mine++);
        } else if (mine == words.cend() || theirs->first < mine->first) {
            AddBits(theirs->first, theirs->second, sizeOf, sums);
            merged.push_back(*theirs++);
        } else {
            // With 0110 here and 0011 there, only bit 0 is new and adds to the sums.
            AddBits(mine->first, theirs->second & ~mine->second, sizeOf, sums);
            merged.push_back(Word{mine->first, mine->second | theirs->second});
            ++mine;
            ++theirs;
        }
    }
    words.swap(merged);
}

void NodeSizeSet::Absorb(NodeSizeSet&& other, Members& sizeOf)
{
    // Words and sums change places together, or the totals would belong to the other set.
    if (other.words.size() > words.size()) {
        std::swap(words, other.words);
        std::swap(sums, other.sums);
    }
    Unite(other, sizeOf);
    other.Clear();
}

void NodeSizeSet::Clear()
{
    // Swapping with a temporary frees the memory, which clear() would keep as capacity.
    std::vector<Word>().swap(words);
    sums = Sizes{};
}

} // namespace BramoInstaller::InstallClient
