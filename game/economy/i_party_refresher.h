#pragma once
// IPartyRefresher: the party houses of the second world, told to look again who is partying after
// every payout there. NoPartyRefresher stands in while there are no party houses.

class IPartyRefresher {
 public:
  virtual ~IPartyRefresher() = default;

  virtual void RefreshParties() = 0;
};
