// The virtual SDK as a plain C client sees it: initialise, enumerate, open and close every device.
#include <gtest/gtest.h>

#include "QuorixSDK.h"
#include "QuorixSimControl.h"

TEST(VirtualSdk, OpensEveryDefaultDevice) {
    QXSIM_Reset();
    ASSERT_EQ(QX_CC_Initialize(), 0);
    QX_CC_DEVICE_LIST list{};
    ASSERT_EQ(QX_CC_EnumDevices(0xFFFFFFFFu, &list), 0);
    ASSERT_GE(list.deviceNum, 4u);
    for (uint32_t i = 0; i < list.deviceNum; ++i) {
        void* handle = nullptr;
        ASSERT_EQ(QX_CC_CreateHandle(&handle, list.deviceInfo[i]), 0) << i;
        EXPECT_EQ(QX_CC_OpenDevice(handle, 1, 0), 0) << i;
        EXPECT_TRUE(QX_CC_IsDeviceConnected(handle)) << i;
        EXPECT_EQ(QX_CC_CloseDevice(handle), 0) << i;
        EXPECT_EQ(QX_CC_DestroyHandle(handle), 0) << i;
    }
    EXPECT_EQ(QX_CC_Finalize(), 0);
}
