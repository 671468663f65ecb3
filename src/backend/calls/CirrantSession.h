// Names of the game-session kinds and query kinds as the backend spells them.
#pragma once

#include <array>
#include <string>

namespace town {

class CirrantSession {
  public:
    enum class SessionType { OneWay = 0, PersistantOneWay = 1 };
    enum class QueryType { Random = 0, List = 1, Range = 2, List2 = 3 };

    // The two text tables, filled once on first use.
    class CirrantSessionStringList {
      public:
        static const std::string& GetCirrantSessionString(SessionType type);
        static const std::string& GetCirrantSessionQueryTypeString(QueryType type);

      private:
        static const std::array<std::string, 2>& kCirrantSessionType();
        static const std::array<std::string, 4>& kCirrantQueryType();
    };

    static const std::string& GetCirrantSessionTypeString(SessionType type) {
        return CirrantSessionStringList::GetCirrantSessionString(type);
    }
    static const std::string& GetCirrantSessionQueryTypeString(QueryType type) {
        return CirrantSessionStringList::GetCirrantSessionQueryTypeString(type);
    }
};

}  // namespace town
