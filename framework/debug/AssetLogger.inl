#pragma once
// Template parts of AssetLogger.

#include <algorithm>

#include "platform/text/Utf16.h"

namespace VelmEngine {

template <class Record, class Self>
std::string AssetLogger::AssetInfo<Record, Self>::GetCountString(bool asDiff) const {
    const std::size_t width = asDiff ? 6 : 5;
    return AssetLogger::GetNumberString(
        _count, &AssetLogger::DontFormatNumber,
        [width](const std::string& text) { return platform::PadLeft(text + " x", width); }, asDiff);
}

template <class Record, class Self>
std::string AssetLogger::AssetInfo<Record, Self>::GetMemSizeString() const {
    return platform::PadLeft(AssetLogger::MemSizeString(_memSize), 9);
}

template <class Info, class Record>
std::vector<Info> AssetLogger::GetAssetInfos(const std::vector<Record>& assets) {
    std::vector<Info> infos;
    for (const Record& asset : assets) {
        auto found = std::find_if(infos.begin(), infos.end(),
                                  [&asset](const Info& info) { return info.DoesAssetBelong(asset); });
        if (found != infos.end()) {
            ++found->_count;
        } else {
            Info info;
            info.Init(asset);
            infos.push_back(std::move(info));
        }
    }
    // Stable, so equal totals keep the engine's order and reports repeat exactly.
    std::stable_sort(infos.begin(), infos.end(),
                     [](const Info& a, const Info& b) { return a.CompareTo(b) < 0; });
    return infos;
}

template <class Info>
std::vector<Info> AssetLogger::GetDifference(const std::vector<Info>& oldInfos,
                                             const std::vector<Info>& newInfos) {
    std::vector<Info> result;
    for (const Info& old : oldInfos) {
        auto match =
            std::find_if(newInfos.begin(), newInfos.end(), [&old](const Info& n) { return n.Matches(old); });
        const int change = (match != newInfos.end() ? match->_count : 0) - old._count;
        if (change != 0) {
            Info clone = old.GetClone();
            clone._count = change;
            result.push_back(std::move(clone));
        }
    }
    for (const Info& fresh : newInfos) {
        const bool known = std::any_of(oldInfos.begin(), oldInfos.end(),
                                       [&fresh](const Info& o) { return fresh.Matches(o); });
        if (!known) result.push_back(fresh.GetClone());
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const Info& a, const Info& b) { return a.CompareTo(b) < 0; });
    return result;
}

}  // namespace VelmEngine
