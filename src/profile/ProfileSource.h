#pragma once
// Who holds the player profile: the root, for the whole run.
class User;

class IProfileSource {
 public:
  virtual ~IProfileSource() = default;
  // nullptr while there is none.
  virtual User* Profile() const = 0;
};

// The root's player profile; nullptr while there is no root or no profile.
User* RootProfile();
