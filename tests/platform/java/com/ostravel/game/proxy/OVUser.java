package com.ostravel.game.proxy;

/** The channel user a login reports; any field may be null. */
public class OVUser {
    private final String userId, channelUserId, channelId, channelLabel, username, token, productCode;

    public OVUser(String userId, String channelUserId, String channelId, String channelLabel, String username,
                  String token, String productCode) {
        this.userId = userId;
        this.channelUserId = channelUserId;
        this.channelId = channelId;
        this.channelLabel = channelLabel;
        this.username = username;
        this.token = token;
        this.productCode = productCode;
    }

    public String getUserID() { return userId; }
    public String getChannelUserId() { return channelUserId; }
    public String getChannelID() { return channelId; }
    public String getChannelLabel() { return channelLabel; }
    public String getUsername() { return username; }
    public String getToken() { return token; }
    public String getProdcutCode() { return productCode; }
}
