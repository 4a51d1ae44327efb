// BaseMember: an entry of the ranking list, a simulated rival (AIMember) or the player
// (PlayerMember). Its rank is its 1-based place after the last sort (0 before the first).
#pragma once

#include <string>

class BaseMember {
  public:
    virtual ~BaseMember() = default;
    bool IsPlayer = false;
    int rank = 0;

    virtual void Init() {}
    virtual std::string Name() const { return ""; }
    virtual double Score() const { return 0; }
    virtual int Rank() const { return rank; }
    virtual void SetRank(int value) { rank = value; }
};
