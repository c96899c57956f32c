#pragma once
// Synchronous access to the theme choice "topicColor", read while screens are built.

class SPUtil
{
public:
    // The single instance; the first call starts loading the store.
    static SPUtil &instance();
    // The stored "topicColor": 1 light, 2 dark, 0 never chosen (dark). 0 while not loaded.
    int get() const;
    // Stores "topicColor"; does nothing while the store is not loaded.
    void setInt(int value);

private:
    SPUtil();
};
